// The student has come to the paper by Tab or Shift+Tab: the focus goes to
// its sound button, without scrolling, so the page stays where the student
// left it.
//
// parameters: {buttonId}
const button = document.getElementById(parameters.buttonId);
if (button)
    button.focus({preventScroll: true});
