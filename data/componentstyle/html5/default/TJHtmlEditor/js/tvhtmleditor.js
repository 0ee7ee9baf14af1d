// tvhtmleditor: the page's HTML editors. The buttons of each ".tv_htmleditor" tool bar work on
// the selection in the editing area below them; no library is needed.
(function () {
    function run(area, command) {
        area.focus();
        if (command === 'foreColor') {
            // The colour box takes the focus: the selection comes back before the colour is set.
            var selection = window.getSelection();
            var range = selection.rangeCount ? selection.getRangeAt(0) : null;
            var pick = document.createElement('input');
            pick.type = 'color';
            pick.addEventListener('input', function () {
                area.focus();
                if (range) {
                    selection.removeAllRanges();
                    selection.addRange(range);
                }
                document.execCommand('foreColor', false, pick.value);
            });
            pick.click();
        } else if (command === 'insertTable') {
            document.execCommand('insertHTML', false,
                '<table border="1" style="border-collapse:collapse"><tr><td>&nbsp;</td><td>&nbsp;</td></tr>' +
                '<tr><td>&nbsp;</td><td>&nbsp;</td></tr></table>');
        } else {
            document.execCommand(command, false, null);
        }
    }

    function wire(editor) {
        var area = editor.querySelector('.tv_htmleditor_area');
        var buttons = editor.querySelectorAll('.tv_htmleditor_bar button');
        // A form's field beside the area (Bootstrap pages) holds what the area shows.
        var field = editor.querySelector('textarea');
        if (field) {
            var keep = function () { field.value = area.innerHTML; };
            keep();
            area.addEventListener('input', keep);
        }
        for (var i = 0; i < buttons.length; ++i) {
            // A press on a button leaves the selection where it is.
            buttons[i].addEventListener('mousedown', function (e) { e.preventDefault(); });
            buttons[i].addEventListener('click', function () { run(area, this.getAttribute('data-command')); });
        }
    }

    function start() {
        var editors = document.querySelectorAll('.tv_htmleditor');
        for (var i = 0; i < editors.length; ++i)
            wire(editors[i]);
    }

    if (document.readyState === 'loading')
        document.addEventListener('DOMContentLoaded', start);
    else
        start();
})();
