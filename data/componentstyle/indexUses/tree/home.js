// Home page: the footer names the browser's time of opening, written as the page's
// generation time is (2024-05-01 09:30:05), whatever the browser's language.
(function () {
    function two(n) { return (n < 10 ? '0' : '') + n; }
    function fill() {
        var f = document.getElementById('homefooter');
        var d = new Date();
        var text = d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) + ' ' +
            two(d.getHours()) + ':' + two(d.getMinutes()) + ':' + two(d.getSeconds());
        if (f) f.appendChild(document.createTextNode(text));
    }
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', fill); else fill();
})();
