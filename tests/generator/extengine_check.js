// The in-page half of the Ext engine check: browsercheck.js evaluates this function, called
// with a map page path -> { targets: [...], ids: [...] } (the render targets and component ids
// the page's script names), once the page has loaded. It first opens what a visitor can open
// (every window, tab, menu, tree, combo list and grid page) and then reports what the script
// made: which targets hold a component, which ids are components and rendered, ids that stand
// twice in the document, unfilled "$name$" holes, the rows each grid shows, and what went wrong
// while opening.
(function (expected) {
    var want = expected[decodeURIComponent(location.pathname)] || { targets: [], ids: [] };
    var out = { targets: {}, ids: {}, duplicates: [], holes: [], grids: {}, opening: [] };
    if (!window.Ext || !Ext.ComponentQuery) {
        out.opening.push('no Ext on the page');
        return out;
    }
    function each(selector, fn) {
        Ext.ComponentQuery.query(selector).forEach(function (c) {
            try {
                fn(c);
            } catch (e) {
                out.opening.push(selector + ' ' + c.id + ': ' + e.message);
            }
        });
    }
    function gridRows(g) {
        return g.getView().getNodes().length;
    }
    // A grid on the page is known by its render target, one in a container by its id.
    function gridName(g) {
        var to = g.initialConfig && g.initialConfig.renderTo;
        return typeof to === 'string' ? to : g.id;
    }
    // What the page shows before anything is opened.
    each('gridpanel', function (g) {
        out.grids[gridName(g)] = { rows: gridRows(g), total: g.getStore().getTotalCount() };
    });
    each('window', function (w) { w.show(); });
    each('tabpanel', function (t) {
        t.items.each(function (tab) { t.setActiveTab(tab); });
    });
    each('panel', function (p) {
        if (p.collapsed) p.expand(false);
    });
    each('treepanel', function (t) { t.expandAll(); });
    each('combobox', function (c) {
        c.expand();
        c.collapse();
    });
    each('button', function (b) {
        if (b.menu) {
            b.showMenu();
            b.menu.items.each(function (item) {
                if (item.menu) {
                    item.menu.showBy(item);
                    item.menu.hide();
                }
            });
            b.hideMenu();
        }
    });
    each('gridpanel', function (g) {
        var bar = g.down('pagingtoolbar');
        if (bar) {
            bar.moveNext();
            out.grids[gridName(g)].next = gridRows(g);
        }
    });
    want.targets.forEach(function (id) {
        var e = document.getElementById(id);
        out.targets[id] = !!e && e.children.length > 0;
    });
    want.ids.forEach(function (id) {
        var c = Ext.getCmp(id);
        out.ids[id] = !c ? 'missing' : c.rendered ? 'rendered' : 'not rendered';
    });
    var seen = {};
    Array.prototype.forEach.call(document.querySelectorAll('[id]'), function (e) {
        if (seen[e.id] === 1) out.duplicates.push(e.id);
        seen[e.id] = (seen[e.id] || 0) + 1;
    });
    out.holes = document.body.innerHTML.match(/\$[A-Za-z][A-Za-z0-9]*\$/g) || [];
    return out;
})
