// The JavaScript lint (ctest label lint, scripts/check-js): ESLint's recommended rules over the
// page's scripts and the browser tests. The page's scripts are joined into fieldmenu.js with
// emscripten's runtime, so they share one script scope: the names one defines for another, and
// the runtime's that they call, are listed here, and a name defined at the top for another file is
// not "unused".
import js from '@eslint/js';
import globals from 'globals';

const pageShared = {
  fieldmenuPage: 'writable',
  fieldmenuPads: 'readonly',
  fieldmenuKeyOf: 'writable',
  fieldmenuUsageOfCode: 'writable',
  fieldmenuFontDownload: 'readonly',
  fieldmenuStart: 'readonly',
};
const emscriptenRuntime = {
  Module: 'readonly',
  SYSCALLS: 'readonly',
  HEAP16: 'readonly',
  HEAPU8: 'readonly',
  HEAPU16: 'readonly',
  stringToUTF8: 'readonly',
  addRunDependency: 'readonly',
  removeRunDependency: 'readonly',
  abort: 'readonly',
};

export default [
  {ignores: ['build/**', 'node_modules/**']},
  js.configs.recommended,
  {
    files: ['web/**/*.js'],
    ignores: ['web/service_worker.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {...globals.browser, ...pageShared, ...emscriptenRuntime},
    },
    rules: {
      'no-redeclare': ['error', {builtinGlobals: false}],
      'no-unused-vars': ['error', {vars: 'local'}],
    },
  },
  {
    files: ['web/service_worker.js'],
    languageOptions: {sourceType: 'script', globals: globals.serviceworker},
  },
  {
    // What the tests and the page's benchmark hand the page to run (page.evaluate) sees its globals.
    files: ['tests/**/*.mjs', 'bench/**/*.mjs', 'scripts/**/*.mjs'],
    languageOptions: {
      sourceType: 'module',
      globals: {...globals.node, ...globals.browser, fieldmenuPage: 'readonly'},
    },
  },
];
