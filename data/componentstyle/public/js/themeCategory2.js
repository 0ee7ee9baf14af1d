// Chart theme "Category2".
var themeCategory2 = {
    backgroundColor: '#ffffff',
    color: ['#6d9824','#87146e','#2a9196','#d39006','#1e40ac']
};
