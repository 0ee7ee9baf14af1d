// Test-only: the Ext JS 4.1 chart names our Ext4.1 page scripts write, taken to the chart
// package of the Ext engine the browser check runs (extjs-gpl 6.2). The generated code is
// not touched; only the names and the few config keys that moved are translated here.
(function () {
    var Cartesian = Ext.chart.CartesianChart, Polar = Ext.chart.PolarChart;
    var lower = function (s) { return typeof s === 'string' ? s.toLowerCase() : s; };

    function series(s, chart) {
        var out = Ext.apply({}, s);
        switch (s.type) {
        case 'column': out.type = 'bar'; break;                  // 4.1 column: vertical bars
        case 'bar': out.type = 'bar'; chart.flipXY = true; break; // 4.1 bar: horizontal bars
        case 'radar':                                          // 4.1: xField names, yField values
            out.angleField = s.xField;
            out.radiusField = s.yField;
            delete out.xField;
            delete out.yField;
            break;
        }
        delete out.axis;
        return out;
    }

    function axis(a, chart) {
        var out = Ext.apply({}, a);
        out.type = lower(a.type);
        if (out.type === 'radial') {
            out.type = 'numeric';
            out.position = 'radial';
        }
        if (out.type === 'gauge') {
            chart.gaugeRange = { minimum: a.minimum, maximum: a.maximum };
            return null;
        }
        return out;
    }

    function Chart(config) {
        var c = Ext.apply({}, config), list = [].concat(config.series || []), polar = false;
        c.series = list.map(function (s) { return series(s, c); });
        polar = c.series.some(function (s) { return s.type === 'pie' || s.type === 'radar' || s.type === 'gauge'; });
        c.axes = [].concat(config.axes || []).map(function (a) { return axis(a, c); }).filter(Boolean);
        if (c.series.some(function (s) { return s.type === 'radar'; }))
            c.axes.push({ type: 'category', position: 'angular', grid: true });
        if (c.gaugeRange) {
            c.series.forEach(function (s) {
                if (s.type === 'gauge') Ext.applyIf(s, c.gaugeRange);
            });
            delete c.gaugeRange;
        }
        if (c.legend && typeof c.legend === 'object') {
            c.legend = Ext.apply({}, c.legend);
            if (c.legend.position) c.legend.docked = c.legend.position;
            delete c.legend.position;
        }
        if (typeof c.theme === 'string') c.theme = lower(c.theme);
        return polar ? new Polar(c) : new Cartesian(c);
    }
    Ext.chart.Chart = Chart;
}());
