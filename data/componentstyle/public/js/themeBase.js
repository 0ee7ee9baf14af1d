// Chart theme "Base".
var themeBase = {
    backgroundColor: '#ffffff',
    color: ['#94ae0a','#115fa6','#a61120','#ff8809','#ffd13e','#a61187','#24ad9a','#7c7474']
};
