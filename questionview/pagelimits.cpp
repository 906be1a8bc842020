#include "pagelimits.h"

using namespace Qt::StringLiterals;

namespace {

// Sizes are read with the engine's own getters, taken before the page can
// change them, and the parts are copied before they are counted, so what
// is counted is what is made.
const char Limits[] = R"(
(function () {
    'use strict';
    var define = Object.defineProperty;
    var describe = Object.getOwnPropertyDescriptor;
    var prototypeOf = Object.getPrototypeOf;
    var apply = Reflect.apply;
    var construct = Reflect.construct;
    var arrayFrom = Array.from;
    var lowerCase = String.prototype.toLowerCase;
    var reject = Promise.reject.bind(Promise);
    var Refusal = DOMException;
    var toString = String;
    var matches = Element.prototype.matches;
    var selectAll = Element.prototype.querySelectorAll;
    var frameWindow = describe(HTMLIFrameElement.prototype, 'contentWindow').get;
    var Frames = 'iframe, frame, object, embed';
    var left = 64 * 1024 * 1024; // of blobs, for every frame together

    function fix(object, name, value) {
        try {
            define(object, name, {value: value, writable: false, configurable: false});
        } catch (e) {
        }
    }
    function getter(prototype, name) {
        var found = describe(prototype, name);
        return found && found.get;
    }
    function refused() {
        return reject(new Refusal('not in the exam', 'NotSupportedError'));
    }

    // Takes it all from the window win, this one or a frame's.
    function limit(win) {
        if (!win || win.__proto__ === null)
            return;
        fix(win, 'indexedDB', undefined);
        fix(win, 'caches', undefined);
        ['Worker', 'SharedWorker', 'MediaRecorder', 'ImageCapture'].forEach(function (name) { fix(win, name, undefined); });
        fix(win.Response.prototype, 'blob', refused);
        fix(win.Request.prototype, 'blob', refused);
        fix(win.HTMLCanvasElement.prototype, 'toBlob', undefined);
        if (win.OffscreenCanvas)
            fix(win.OffscreenCanvas.prototype, 'convertToBlob', refused);
        var responseType = describe(win.XMLHttpRequest.prototype, 'responseType');
        if (responseType && responseType.configurable) {
            define(win.XMLHttpRequest.prototype, 'responseType', {
                get: responseType.get,
                set: function (type) {
                    if (toString(type) !== 'blob')
                        apply(responseType.set, this, [type]);
                },
                configurable: false,
            });
        }

        var bufferLength = getter(win.ArrayBuffer.prototype, 'byteLength');
        var viewLength = getter(prototypeOf(win.Uint8Array.prototype), 'byteLength');
        var dataViewLength = getter(win.DataView.prototype, 'byteLength');
        var blobSize = getter(win.Blob.prototype, 'size');
        var NativeBlob = win.Blob;
        var NativeFile = win.File;
        function sizeOf(part) {
            try { return apply(blobSize, part, []); } catch (e) {}
            try { return apply(bufferLength, part, []); } catch (e) {}
            try { return apply(viewLength, part, []); } catch (e) {}
            try { return apply(dataViewLength, part, []); } catch (e) {}
            return -1;
        }
        // The parts as they will be made, once counted against what is left.
        function counted(parts) {
            var copy = [];
            var size = 0;
            if (parts !== undefined) {
                var list = apply(arrayFrom, Array, [parts]);
                for (var i = 0; i < list.length; ++i) {
                    var part = list[i];
                    var bytes = sizeOf(part);
                    if (bytes < 0) {
                        part = toString(part);
                        bytes = part.length * 3;
                    }
                    copy[copy.length] = part;
                    size += bytes;
                }
            }
            if (size > left)
                throw new Refusal('the exam keeps no more than 64 MB of blobs', 'QuotaExceededError');
            left -= size;
            return copy;
        }
        function Blob(parts, options) {
            return construct(NativeBlob, [counted(parts), options], new.target === Blob ? NativeBlob : new.target);
        }
        Blob.prototype = NativeBlob.prototype;
        function File(parts, name, options) {
            return construct(NativeFile, [counted(parts), name, options], new.target === File ? NativeFile : new.target);
        }
        File.prototype = NativeFile.prototype;
        fix(win, 'Blob', Blob);
        fix(win, 'File', File);
        fix(NativeBlob.prototype, 'constructor', Blob);
        fix(NativeFile.prototype, 'constructor', File);

        var execCommand = win.Document.prototype.execCommand;
        fix(win.Document.prototype, 'execCommand', function (command) {
            var name = apply(lowerCase, toString(command), []);
            if (name === 'copy' || name === 'cut' || name === 'paste')
                return false;
            return apply(execCommand, this, arguments);
        });
        fix(win.Navigator.prototype, 'clipboard', undefined);
    }

    limit(window);
    // A frame the page adds starts with an empty document of its own, which
    // the engine runs no script in before the page can reach it: it is
    // limited as it is added. (A frame's later documents get this script.)
    function added(event) {
        var node = event.target;
        if (!(node instanceof Element))
            return;
        var frames = apply(matches, node, [Frames]) ? [node] : [];
        var inside = apply(selectAll, node, [Frames]);
        for (var i = 0; i < inside.length; ++i)
            frames[frames.length] = inside[i];
        for (var j = 0; j < frames.length; ++j) {
            try {
                limit(apply(frameWindow, frames[j], []) || frames[j].contentWindow);
            } catch (e) {
            }
        }
    }
    function listen() {
        window.addEventListener('DOMNodeInserted', added, true);
        document.addEventListener('DOMNodeInserted', added, true);
    }
    listen();
    // Opening the document again drops its listeners, and what is written
    // into it is parsed before write() returns: listened again, looked at
    // at once.
    var open = Document.prototype.open;
    var write = Document.prototype.write;
    var writeln = Document.prototype.writeln;
    fix(Document.prototype, 'open', function () {
        var result = apply(open, this, arguments);
        listen();
        return result;
    });
    fix(Document.prototype, 'write', function () {
        apply(write, this, arguments);
        listen();
        added({target: document.documentElement});
    });
    fix(Document.prototype, 'writeln', function () {
        apply(writeln, this, arguments);
        listen();
        added({target: document.documentElement});
    });
    // The parser's frames come with no such event, but before the next
    // script of the page's runs.
    new MutationObserver(function (records) {
        for (var i = 0; i < records.length; ++i) {
            for (var j = 0; j < records[i].addedNodes.length; ++j)
                added({target: records[i].addedNodes[j]});
        }
    }).observe(document, {childList: true, subtree: true});
})();
)";

// In the program's world, listening first: the student's own copy, cut or
// paste reaches none of the page's listeners, which could write text of
// the page's in the place of the student's selection, or read what the
// student pastes.
const char ClipboardGuard[] = R"(
['copy', 'cut', 'paste'].forEach(function (type) {
    window.addEventListener(type, function (event) { event.stopImmediatePropagation(); }, true);
});
)";

QWebEngineScript script(const QString &name, const char *source, quint32 world)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(QString::fromUtf8(source));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(world);
    script.setRunsOnSubFrames(true);
    return script;
}

} // namespace

QList<QWebEngineScript> pageLimitsScripts()
{
    return {script(u"page limits"_s, Limits, QWebEngineScript::MainWorld),
            script(u"clipboard guard"_s, ClipboardGuard, QWebEngineScript::ApplicationWorld)};
}
