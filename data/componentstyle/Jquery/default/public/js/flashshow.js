// Stands in for a Flash movie where the script stands, as the designer's canvas does: browsers
// play no Flash, so the place shows the movie's name (or "flash") on grey.
function drawFlash(movie, parameter, width, height) {
    var name = movie.substring(movie.lastIndexOf('/') + 1);
    var p = document.createElement('p');
    p.className = 'tv_flash';
    p.style.width = width + 'px';
    p.style.height = height + 'px';
    p.appendChild(document.createTextNode(name ? name + '.swf' : 'flash'));
    var s = document.currentScript;
    if (s && s.parentNode) s.parentNode.insertBefore(p, s);
}
