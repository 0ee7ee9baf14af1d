// Chart theme "Category3".
var themeCategory3 = {
    backgroundColor: '#ffffff',
    color: ['#fbbc29','#ce2e4e','#7e0062','#158b90','#3a6ac4']
};
