// Chart theme "Yellow".
var themeYellow = {
    backgroundColor: '#ffffff',
    color: ['#f8d66e','#eec55a','#e4b446','#daa332','#d0921e']
};
