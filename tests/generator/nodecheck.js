// Checks the syntax of many scripts in one node process, as `node --check` does for
// each: a script is compiled inside the CommonJS wrapper and never run.
//   node nodecheck.js <list file>
// The list holds one path per line. Prints "<path>\n<error>" for each script that
// does not parse and exits 1 if any did not.
'use strict';
const fs = require('fs');
const vm = require('vm');
const { wrap } = require('module');

let failed = false;
for (const file of fs.readFileSync(process.argv[2], 'utf8').split('\n')) {
    if (!file)
        continue;
    try {
        new vm.Script(wrap(fs.readFileSync(file, 'utf8')), { filename: file });
    } catch (e) {
        failed = true;
        console.log(file + '\n' + String(e && e.stack || e));
    }
}
process.exit(failed ? 1 : 0);
