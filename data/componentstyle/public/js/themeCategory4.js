// Chart theme "Category4".
var themeCategory4 = {
    backgroundColor: '#ffffff',
    color: ['#7f1b8c','#e5b91e','#3a5a97','#a4bf1f','#c5352d']
};
