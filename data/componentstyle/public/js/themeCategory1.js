// Chart theme "Category1".
var themeCategory1 = {
    backgroundColor: '#ffffff',
    color: ['#f0a50a','#c20024','#2044ba','#810065','#7eae29']
};
