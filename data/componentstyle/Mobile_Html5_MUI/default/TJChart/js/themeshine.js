// Chart theme "shine".
var themeshine = {
    backgroundColor: '#ffffff',
    color: ['#c12e34','#e6b600','#0098d9','#2b821d','#005eaa','#339ca8','#cda819','#32a487']
};
