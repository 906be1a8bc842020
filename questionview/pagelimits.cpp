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
    var apply = Reflect.apply;
    var construct = Reflect.construct;
    var arrayFrom = Array.from;
    var lowerCase = String.prototype.toLowerCase;
    var reject = Promise.reject.bind(Promise);
    var Refusal = DOMException;
    var toString = String;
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

    fix(window, 'indexedDB', undefined);
    fix(window, 'caches', undefined);
    ['Worker', 'SharedWorker', 'MediaRecorder', 'ImageCapture'].forEach(function (name) { fix(window, name, undefined); });
    function refused() {
        return reject(new Refusal('not in the exam', 'NotSupportedError'));
    }
    fix(Response.prototype, 'blob', refused);
    fix(Request.prototype, 'blob', refused);
    fix(HTMLCanvasElement.prototype, 'toBlob', undefined);
    if (window.OffscreenCanvas)
        fix(OffscreenCanvas.prototype, 'convertToBlob', refused);
    var responseType = describe(XMLHttpRequest.prototype, 'responseType');
    define(XMLHttpRequest.prototype, 'responseType', {
        get: responseType.get,
        set: function (type) {
            if (toString(type) !== 'blob')
                apply(responseType.set, this, [type]);
        },
        configurable: false,
    });

    var bufferLength = getter(ArrayBuffer.prototype, 'byteLength');
    var viewLength = getter(Object.getPrototypeOf(Uint8Array.prototype), 'byteLength');
    var dataViewLength = getter(DataView.prototype, 'byteLength');
    var blobSize = getter(Blob.prototype, 'size');
    var NativeBlob = Blob;
    var NativeFile = File;
    var left = 64 * 1024 * 1024;
    function sizeOf(part) {
        try { return apply(blobSize, part, []); } catch (e) {}
        try { return apply(bufferLength, part, []); } catch (e) {}
        try { return apply(viewLength, part, []); } catch (e) {}
        try { return apply(dataViewLength, part, []); } catch (e) {}
        return -1;
    }
    // The parts as they will be made, and what they take.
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
    fix(window, 'Blob', Blob);
    fix(window, 'File', File);
    fix(NativeBlob.prototype, 'constructor', Blob);
    fix(NativeFile.prototype, 'constructor', File);

    var execCommand = Document.prototype.execCommand;
    fix(Document.prototype, 'execCommand', function (command) {
        var name = apply(lowerCase, toString(command), []);
        if (name === 'copy' || name === 'cut' || name === 'paste')
            return false;
        return apply(execCommand, this, arguments);
    });
    if (navigator.clipboard)
        fix(Navigator.prototype, 'clipboard', undefined);
})();
)";

} // namespace

QWebEngineScript pageLimitsScript()
{
    QWebEngineScript script;
    script.setName(u"page limits"_s);
    script.setSourceCode(QString::fromUtf8(Limits));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    return script;
}
