// Chart theme "Red".
var themeRed = {
    backgroundColor: '#ffffff',
    color: ['#f24f4f','#e53d3d','#d12c2c','#bd1b1b','#a90a0a']
};
