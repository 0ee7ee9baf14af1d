// Chart theme "Green".
var themeGreen = {
    backgroundColor: '#ffffff',
    color: ['#b1da5a','#c4e776','#a1c54f','#8fb53f','#7ca52f']
};
