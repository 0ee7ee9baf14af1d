// Chart theme "Category6".
var themeCategory6 = {
    backgroundColor: '#ffffff',
    color: ['#b8124b','#238aaf','#e3a316','#6b3b97','#4c8e14']
};
