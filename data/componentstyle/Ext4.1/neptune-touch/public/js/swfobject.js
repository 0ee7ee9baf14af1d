// Flash is not played; the page keeps its place.
var swfobject = { embedSWF: function () {} };
