// Takes out the worked solutions shown, then parses the new ones in an
// inert template (nothing in it loads or runs) and moves each into its
// problem's section. A solution whose problem is not in the page is left
// out.
//
// parameters: {solutions (HTML, empty for none), solutionClass,
//              solutionPrefix, problemPrefix}
const solutionSelector = 'section.' + parameters.solutionClass;
for (const shown of document.querySelectorAll(solutionSelector))
    shown.remove();
if (parameters.solutions) {
    const made = document.createElement('template');
    made.innerHTML = parameters.solutions;
    const solutionId = new RegExp('^' + parameters.solutionPrefix + '([0-9]+)$');
    for (const solution of Array.from(made.content.children)) {
        const problem = solutionId.exec(solution.id);
        const section = problem && document.getElementById(parameters.problemPrefix + problem[1]);
        if (section && solution.matches(solutionSelector))
            section.append(solution);
    }
}
