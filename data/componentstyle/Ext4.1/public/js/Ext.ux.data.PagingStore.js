// A store that pages its own data on the client.
Ext.define('Ext.ux.data.PagingStore', {
    extend: 'Ext.data.Store',
    alias: 'store.pagingstore',
    loadPage: function (page, options) {
        var me = this, size = me.pageSize, all = me.allData || me.getRange();
        me.allData = all;
        me.currentPage = page;
        var start = (page - 1) * size;
        me.loadData(size ? all.slice(start, start + size) : all, false);
        me.totalCount = all.length;
        me.fireEvent('load', me, me.data.items, true);
        if (options && options.callback) options.callback.call(options.scope || me, me.data.items, null, true);
    },
    getTotalCount: function () { return this.allData ? this.allData.length : this.getCount(); }
});
