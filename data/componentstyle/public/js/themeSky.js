// Chart theme "Sky".
var themeSky = {
    backgroundColor: '#ffffff',
    color: ['#6fd0e8','#52c0da','#3eb0cb','#2aa0bc','#1690ad']
};
