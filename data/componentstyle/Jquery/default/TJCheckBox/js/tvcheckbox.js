// tvcheckbox: styled check boxes. $('#id').tvcheckbox({skin: 'default'}) marks the box
// with its skin's class and follows the check state with "tvcheckbox_checked".
(function ($) {
    $.fn.tvcheckbox = function (options) {
        var o = $.extend({ skin: 'default' }, options);
        return this.each(function () {
            var box = $(this).addClass('tvcheckbox tvcheckbox_' + o.skin);
            box.find('input[type=checkbox]').on('change', function () {
                box.toggleClass('tvcheckbox_checked', this.checked);
            }).trigger('change');
        });
    };
})(jQuery);
