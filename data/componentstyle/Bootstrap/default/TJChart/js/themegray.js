// Chart theme "gray".
var themegray = {
    backgroundColor: '#ffffff',
    color: ['#757575','#c7c7c7','#dadada','#8b8b8b','#b5b5b5','#e9e9e9']
};
