// Chart theme "Blue".
var themeBlue = {
    backgroundColor: '#ffffff',
    color: ['#5a8ed8','#4a7dc8','#3a6cb8','#2a5ba8','#1a4a98']
};
