// Chart theme "Category5".
var themeCategory5 = {
    backgroundColor: '#ffffff',
    color: ['#e6641a','#4a2e8d','#9f1d5a','#1f7a58','#d1b11a']
};
