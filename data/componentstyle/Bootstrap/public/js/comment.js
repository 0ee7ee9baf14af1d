// Shows the page's comments beside the elements they are about.
function tvtool_info(options) {
    this.options = options || {};
    var data = this.options.data || [];
    var show = function () {
        for (var i = 0; i < data.length; i++) {
            if (!data[i]) continue;
            var target = document.getElementById(data[i].id);
            var mark = document.createElement('div');
            mark.className = 'tvinfo_mark';
            mark.appendChild(document.createTextNode(String(i + 1)));
            var box = document.createElement('div');
            box.className = 'tvinfo_box';
            box.style.display = 'none';
            box.innerHTML = data[i].infoconten;
            mark.onclick = (function (b) { return function () { b.style.display = b.style.display === 'none' ? 'block' : 'none'; }; })(box);
            if (target) {
                var r = target.getBoundingClientRect();
                mark.style.left = (r.left + window.pageXOffset) + 'px';
                mark.style.top = (r.top + window.pageYOffset) + 'px';
                box.style.left = (r.left + window.pageXOffset + 18) + 'px';
                box.style.top = (r.top + window.pageYOffset) + 'px';
            }
            document.body.appendChild(mark);
            document.body.appendChild(box);
        }
    };
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', show); else show();
}
