// Chart theme "green".
var themegreen = {
    backgroundColor: '#ffffff',
    color: ['#408829','#68a54a','#a9cba2','#86b379','#397b29','#8abb6f','#759c6a','#bfd3b7']
};
