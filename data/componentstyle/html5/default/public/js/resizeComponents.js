// Roru: keeps data grids, tab controls and accordions fitted to their containers.
// The page script fills the lists and calls resizeall() on load and on every window resize;
// border layouts call resizegrid and refreshContainer from their panes' onresize.
var Roru = {
    jqgridobj: [],
    tabcontrolobj: [],
    accordionobj: [],
    // list: grid id, pixels its frame takes from the height, grid id, ...
    resizegrid: function (list) {
        if (!window.jQuery || !list) return;
        for (var i = 0; i + 1 < list.length; i += 2) {
            var table = jQuery('#' + list[i] + '_table'), box = jQuery('#' + list[i]);
            if (!table.length || !table.jqGrid || !table[0].grid) continue;
            var w = box.width(), h = box.height() - parseInt(list[i + 1], 10);
            if (w > 0) table.jqGrid('setGridWidth', w);
            if (h > 0) table.jqGrid('setGridHeight', h);
        }
    },
    refreshContainer: function (tabs, accordions) {
        if (!window.jQuery) return;
        var i, el;
        if (tabs && tabs.length)
            for (i = 0; i < tabs.length; i++) {
                el = jQuery('#' + tabs[i] + '_body');
                if (el.hasClass('ui-tabs')) el.tabs('refresh');
            }
        if (accordions && accordions.length)
            for (i = 0; i < accordions.length; i++) {
                el = jQuery('#' + accordions[i] + '_body');
                if (el.hasClass('ui-accordion')) el.accordion('refresh');
            }
    },
    resizeall: function () {
        Roru.resizegrid(Roru.jqgridobj);
        Roru.refreshContainer(Roru.tabcontrolobj, Roru.accordionobj);
    }
};
