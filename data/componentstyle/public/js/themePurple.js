// Chart theme "Purple".
var themePurple = {
    backgroundColor: '#ffffff',
    color: ['#c86fdc','#b75bcc','#a648bc','#9535ac','#84229c']
};
