// Scrolls the paper back to where the student was reading, once its own
// document is whole; true once that is settled, false while another page
// (the blank one the paper came back from) is still shown.
//
// parameters: {scheme, x, y}
if (location.protocol !== parameters.scheme + ':')
    return false;
const back = () => window.scrollTo(parameters.x, parameters.y);
if (document.readyState === 'complete')
    back();
else
    addEventListener('load', back);
return true;
