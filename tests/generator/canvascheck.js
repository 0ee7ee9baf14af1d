// Measures generated pages the way the designer's canvas shows them: each page is opened in
// one headless Chromium at the width (and height) of its canvas, and for each component id
// the report gives the element's box relative to the page root (the element with the page's
// root id, else the first ".tv_page"), whether it shows, whether it is on top at its centre
// (else what covers it and the component that holds that), the types of its inputs and the
// boxes of a menu's items.
//   node canvascheck.js <chromium> <job file>
// The job file is JSON: [{"url": "file://...", "root": "page1", "width": 1024, "height": 768, "ids": ["a", ...]}, ...].
// Prints a JSON array, one object per page: {url, errors, root, boxes: {id: box or null}}.
'use strict';
const fs = require('fs');
const devtools = require('./devtools');

const [chromium, jobFile] = process.argv.slice(2);
const pages = JSON.parse(fs.readFileSync(jobFile, 'utf8'));
// Without scroll bars the page is exactly as wide as the canvas says.
const browser = devtools.launch(chromium, ['--hide-scrollbars']);

// Runs in the page: the boxes of the given ids.
function measure(rootId, ids) {
    // What a script of the page scrolled to does not move the boxes, but hides what is out of view.
    window.scrollTo(0, 0);
    var root = document.getElementById(rootId) || document.querySelector('.tv_page') || document.body;
    var rr = root.getBoundingClientRect();
    var boxes = {};
    function describe(e) {
        if (!e) return 'nothing';
        return e.tagName.toLowerCase() + (e.id ? '#' + e.id : '') + (e.className && typeof e.className === 'string' ? '.' + e.className.split(/\s+/).join('.') : '');
    }
    // The nearest ancestor (or the element itself) whose id is one of the components.
    var wanted = {};
    ids.forEach(function (id) { wanted[id] = true; });
    function owner(e) {
        for (; e; e = e.parentElement)
            if (e.id && wanted[e.id]) return e.id;
        return '';
    }
    ids.forEach(function (id) {
        var e = document.getElementById(id);
        if (!e) { boxes[id] = null; return; }
        var r = e.getBoundingClientRect();
        var shown = r.width > 0 && r.height > 0 && getComputedStyle(e).visibility !== 'hidden';
        var cx = r.left + r.width / 2, cy = r.top + r.height / 2;
        var at = shown ? document.elementFromPoint(cx, cy) : null;
        // The items of a menu, as the canvas draws one button per item.
        var items = Array.prototype.map.call(e.querySelectorAll(':scope > ul > li'), function (li) {
            var b = li.getBoundingClientRect();
            return { x: b.left - rr.left, y: b.top - rr.top, w: b.width, h: b.height };
        });
        var inputs = [];
        if (e.tagName === 'INPUT') inputs.push(e.type);
        Array.prototype.forEach.call(e.querySelectorAll('input'), function (i) { inputs.push(i.type); });
        boxes[id] = {
            x: r.left - rr.left, y: r.top - rr.top, w: r.width, h: r.height, shown: shown,
            onTop: !!at && (at === e || e.contains(at)),
            atCentre: at && at !== e && !e.contains(at) ? describe(at) + (owner(at) ? ' of ' + owner(at) : '') : '',
            coveredBy: at && at !== e && !e.contains(at) ? owner(at) : '',
            inputs: inputs,
            items: items,
        };
    });
    return { root: { x: rr.left, y: rr.top, w: rr.width, h: rr.height, found: root !== document.body }, boxes: boxes };
}

async function main() {
    const timer = setTimeout(() => { console.error('canvascheck: timed out'); process.exit(2); }, 30000 + 12000 * pages.length);
    const sessionId = await browser.openPage(['Page', 'Runtime']);
    const report = [];
    let current = null;
    browser.listen((m) => {
        if (current && m.method === 'Runtime.exceptionThrown') {
            const d = m.params.exceptionDetails;
            current.errors.push((d.exception && d.exception.description) || d.text);
        }
    });
    for (const page of pages) {
        current = { url: page.url, errors: [] };
        await browser.send('Emulation.setDeviceMetricsOverride',
            { width: page.width, height: page.height, deviceScaleFactor: 1, mobile: false }, sessionId);
        const fired = await browser.navigate(page.url, sessionId);
        if (!fired)
            current.errors.push('no load event within 30 s');
        // Ready handlers have run; let the page's timers and animations settle.
        await new Promise((r) => setTimeout(r, 300));
        const r = await browser.send('Runtime.evaluate',
            { expression: '(' + measure.toString() + ')(' + JSON.stringify(page.root) + ',' + JSON.stringify(page.ids) + ')', returnByValue: true }, sessionId);
        if (r.exceptionDetails)
            current.errors.push('measure: ' + ((r.exceptionDetails.exception && r.exceptionDetails.exception.description) || r.exceptionDetails.text));
        else
            Object.assign(current, r.result.value);
        if (process.env.CANVASCHECK_SHOTS) {
            const shot = await browser.send('Page.captureScreenshot', { format: 'png' }, sessionId);
            const name = page.url.replace(/^.*\/([^/]+?)(\.html?)?$/, '$1');
            fs.writeFileSync(process.env.CANVASCHECK_SHOTS + '/' + name + '.png', Buffer.from(shot.data, 'base64'));
        }
        report.push(current);
        current = null;
    }
    clearTimeout(timer);
    process.stdout.write(JSON.stringify(report));
    try { await browser.send('Browser.close'); } catch (e) { /* closing */ }
}

main().then(() => browser.finish(0), (e) => {
    console.error('canvascheck: ' + e.message);
    browser.finish(1);
});
