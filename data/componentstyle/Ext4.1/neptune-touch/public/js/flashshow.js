// Writes a Flash movie's object element where the script stands.
function drawFlash(movie, parameter, width, height) {
    var p = document.createElement('p');
    p.className = 'tv_flash';
    p.style.width = width + 'px';
    p.style.height = height + 'px';
    p.appendChild(document.createTextNode(movie + '.swf'));
    var s = document.currentScript;
    if (s && s.parentNode) s.parentNode.insertBefore(p, s);
}
