// tvflow: a container's rows hold its components and nothing else; the line breaks and tabs
// between them in the page's text would stand in the rows as blanks.
(function () {
	function tidy() {
		var boxes = document.querySelectorAll('.tv_page, .tv_box, .tv_turns > .carousel-inner > .item, .tv_turns .mui-slider-item, .tv_at');
		for (var i = 0; i < boxes.length; i++) {
			for (var n = boxes[i].firstChild; n;) {
				var next = n.nextSibling;
				if (n.nodeType === 3 && !/\S/.test(n.nodeValue))
					n.parentNode.removeChild(n);
				n = next;
			}
		}
	}
	if (document.readyState === 'loading')
		document.addEventListener('DOMContentLoaded', tidy);
	else
		tidy();
})();
