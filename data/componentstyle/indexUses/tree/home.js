// Home page: the footer names the browser's time of opening.
(function () {
    function fill() {
        var f = document.getElementById('homefooter');
        if (f) f.appendChild(document.createTextNode(new Date().toLocaleString()));
    }
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', fill); else fill();
})();
