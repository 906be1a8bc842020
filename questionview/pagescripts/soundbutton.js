// Rings the exam window when the student clicks the paper's sound button or
// presses Space or Enter on it (the browser makes a click of either). A
// click that is not the student's own (isTrusted false) rings nothing. It
// listens first, before anything else in the page sees the click. Rings
// asked for before the channel is open are rung once it is.
//
// parameters: {buttonId}
let host = null;
let waiting = 0;
new QWebChannel(qt.webChannelTransport, (channel) => {
    host = channel.objects.host;
    for (; waiting > 0; --waiting)
        host.soundButtonPressed();
});
window.addEventListener('click', (event) => {
    if (!event.isTrusted || !(event.target instanceof Element) || !event.target.closest('#' + parameters.buttonId))
        return;
    if (host)
        host.soundButtonPressed();
    else
        ++waiting;
}, true);
