// tvtabnav: pages of the whole-page layout opened as tabs.
(function ($) {
	function strip() { return $('ul.nav-addtabs'); }
	function frames() { return $('iframe.main_iframe').first().parent(); }
	function show(id) {
		strip().children('li').removeClass('active');
		strip().children('li[data-id="' + id + '"]').addClass('active');
		frames().children('iframe.tv_tabframe, iframe.main_iframe').hide();
		frames().children('iframe[data-id="' + id + '"]').show();
	}
	function addtab(id, url, title, icon) {
		if (!strip().length) return;
		if (!strip().children('li[data-id="' + id + '"]').length) {
			var li = $('<li role="presentation"></li>').attr('data-id', id);
			var a = $('<a href="#"></a>');
			if (icon) a.append($('<i></i>').addClass(icon)).append(' ');
			a.append(document.createTextNode(title || url));
			a.append($('<span class="tv_tabclose">&times;</span>'));
			li.append(a).appendTo(strip());
			var first = $('iframe.main_iframe').first();
			var frame = $('<iframe class="tv_tabframe" frameborder="0"></iframe>').attr('data-id', id).attr('src', url);
			frame.css({width: first.css('width'), height: first.css('height')});
			frames().append(frame);
		}
		show(id);
	}
	function closetab(id) {
		strip().children('li[data-id="' + id + '"]').remove();
		frames().children('iframe.tv_tabframe[data-id="' + id + '"]').remove();
		var last = strip().children('li').last();
		show(last.length ? last.attr('data-id') : '001');
	}
	function refreshtab() {
		var id = strip().children('li.active').attr('data-id') || '001';
		var frame = frames().children('iframe[data-id="' + id + '"]')[0];
		if (frame && frame.contentWindow) frame.contentWindow.location.reload();
	}
	function closealltab() {
		strip().children('li').each(function () { closetab($(this).attr('data-id')); });
		show('001');
	}
	function closeOthertab() {
		var id = strip().children('li.active').attr('data-id');
		strip().children('li').each(function () {
			if ($(this).attr('data-id') !== id) closetab($(this).attr('data-id'));
		});
		if (id) show(id);
	}
	$(document).on('click', '[data-toggle="addtab"]', function (e) {
		e.preventDefault();
		var t = $(this);
		addtab(String(t.attr('data-id')), t.attr('data-url'), t.attr('data-title'), t.attr('data-icon'));
	});
	$(document).on('click', 'ul.nav-addtabs > li > a', function (e) {
		e.preventDefault();
		show($(this).parent().attr('data-id'));
	});
	$(document).on('click', 'ul.nav-addtabs .tv_tabclose', function (e) {
		e.preventDefault();
		e.stopPropagation();
		closetab($(this).closest('li').attr('data-id'));
	});
	$(document).on('click', '[data-toggle="refreshtab"]', function (e) { e.preventDefault(); refreshtab(); });
	$(document).on('click', '[data-toggle="closealltab"]', function (e) { e.preventDefault(); closealltab(); });
	$(document).on('click', '[data-toggle="closeOthertab"]', function (e) { e.preventDefault(); closeOthertab(); });
	window.tvtabnav = {addtab: addtab, closetab: closetab, refreshtab: refreshtab, closealltab: closealltab, closeOthertab: closeOthertab};
})(jQuery);
