// A store that pages its own data on the client.
Ext.define('Ext.ux.data.PagingStore', {
    extend: 'Ext.data.Store',
    alias: 'store.pagingstore',
    loadRecords: function (records, options) {
        var me = this;
        me.allData = options && options.addRecords ? (me.allData || []).concat(records) : records.slice();
        me.showPage(options);
    },
    loadPage: function (page, options) {
        var me = this;
        me.currentPage = page;
        me.showPage();
        me.fireEvent('load', me, me.getRange(), true);
        if (options && options.callback) options.callback.call(options.scope || me, me.getRange(), null, true);
    },
    showPage: function (options) {
        var me = this, all = me.allData || [], size = me.getPageSize ? me.getPageSize() : me.pageSize,
            start = ((me.currentPage || 1) - 1) * size;
        me.totalCount = all.length;
        Ext.ux.data.PagingStore.superclass.loadRecords.call(me, size ? all.slice(start, start + size) : all,
            Ext.apply({}, { addRecords: false }, options));
    },
    getTotalCount: function () { return this.allData ? this.allData.length : 0; }
});
