// siteTabs: the html5 tab control. $('#id-tabs').siteTabs('id-body') shows the sheet
// of the clicked tab and hides the others.
(function ($) {
    $.fn.siteTabs = function (bodyId) {
        return this.each(function () {
            var heads = $(this).children('li');
            var sheets = $('#' + bodyId).children('.tab_box');
            heads.each(function (i) {
                $(this).on('click', function () {
                    heads.removeClass('active');
                    $(this).addClass('active');
                    sheets.hide().eq(i).show();
                });
            });
        });
    };
})(jQuery);
