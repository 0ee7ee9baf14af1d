// Chart theme "red".
var themered = {
    backgroundColor: '#ffffff',
    color: ['#d8361b','#f16b4c','#f7b4a9','#d26666','#99311c','#c42703','#d07e75']
};
