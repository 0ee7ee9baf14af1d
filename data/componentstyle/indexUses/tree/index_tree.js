// Page tree and preview size of the index page; reads treeData and sizeData.
(function () {
    var tree = document.getElementById('tree');
    var sizes = document.getElementById('sizeList');
    var box = document.getElementById('frameBox');
    var note = document.getElementById('noteBox');
    var frame = document.getElementById('mainframe');
    var noteFrame = document.getElementById('zhushiframe');
    var nodes = {};
    function setSize(value) {
        if (!value || value === 'all') { box.style.width = '100%'; return; }
        var wh = String(value).split(',');
        box.style.width = wh[0] + 'px';
        box.style.height = wh[1] + 'px';
    }
    for (var i = 0; i < sizeData.length; i++) {
        var o = document.createElement('option');
        o.value = sizeData[i].value;
        o.appendChild(document.createTextNode(sizeData[i].name));
        sizes.appendChild(o);
    }
    sizes.onchange = function () { setSize(sizes.value); };
    function open(entry, link) {
        var links = tree.getElementsByTagName('a');
        for (var k = 0; k < links.length; k++) links[k].className = '';
        link.className = 'current';
        frame.src = entry.url;
        setSize(entry.previewmode && entry.previewmode.settingwh !== 'all' ? entry.previewmode.settingwh : sizes.value);
        if (entry.zhushiurl) { note.style.display = 'block'; noteFrame.src = entry.zhushiurl; }
        else note.style.display = 'none';
    }
    for (var j = 0; j < treeData.length; j++) {
        var e = treeData[j];
        var li = document.createElement('li');
        var a = document.createElement('a');
        a.href = e.url;
        a.target = 'mainframe';
        a.appendChild(document.createTextNode(e.value));
        a.onclick = (function (entry, link) { return function () { open(entry, link); return false; }; })(e, a);
        li.appendChild(a);
        var ul = document.createElement('ul');
        li.appendChild(ul);
        nodes[e.id] = ul;
        var parent = nodes[e.pid];
        (parent || tree).appendChild(li);
    }
})();
