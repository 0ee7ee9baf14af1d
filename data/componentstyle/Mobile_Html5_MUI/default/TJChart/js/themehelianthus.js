// Chart theme "helianthus".
var themehelianthus = {
    backgroundColor: '#f2f2e6',
    color: ['#e52c3c','#f7b1ab','#fa506c','#f59288','#f8c4d8','#e54f5c','#f06d5c','#e54f80']
};
