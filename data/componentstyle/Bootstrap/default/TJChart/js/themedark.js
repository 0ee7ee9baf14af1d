// Chart theme "dark".
var themedark = {
    backgroundColor: '#1b1b1b',
    color: ['#ff715e','#ffaf51','#ffee51','#8c6ac4','#715c87','#3d7ea6','#5bc49f','#ffffff']
};
