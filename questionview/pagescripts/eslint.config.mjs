// The rules the program's own scripts in the question paper's page are held
// to (questionview/pagescripts). Each file is the body of a function the
// program calls with one argument, `parameters`, in strict mode, in the
// page's own window.
import {createRequire} from "node:module";

// The linter and its rules are installed with the tests' tools.
const js = createRequire(new URL("../../tests/support/eslint/package.json", import.meta.url))("@eslint/js");

export default [
    js.configs.recommended,
    {
        files: ["**/*.js"],
        languageOptions: {
            ecmaVersion: 2020,
            sourceType: "script",
            parserOptions: {ecmaFeatures: {globalReturn: true, impliedStrict: true}},
            globals: {
                parameters: "readonly",
                // The page's window.
                window: "readonly",
                document: "readonly",
                location: "readonly",
                addEventListener: "readonly",
                getComputedStyle: "readonly",
                Element: "readonly",
                Node: "readonly",
                // Qt's web channel, put in the program's world before these.
                QWebChannel: "readonly",
                qt: "readonly",
            },
        },
        rules: {
            "no-var": "error",
            "prefer-const": "error",
            eqeqeq: "error",
            curly: ["error", "multi-or-nest", "consistent"],
        },
    },
];
