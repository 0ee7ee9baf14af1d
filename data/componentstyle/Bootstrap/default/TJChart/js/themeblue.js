// Chart theme "blue".
var themeblue = {
    backgroundColor: '#ffffff',
    color: ['#1790cf','#1bb2d8','#99d2dd','#88b0bb','#1c7099','#038cc4','#75abd0','#afd6dd']
};
