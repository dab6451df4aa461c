// platform/ui/FormCheck.h -- what a shown form must hold: every caption fits its control by
// the fixed font metrics, and every button or menu item the operator can reach does
// something. The headless backend runs it on each form a test shows; the gallery too.
#pragma once

#include <string>
#include <vector>

namespace ui {

class Form;

// One line per problem, naming the form, the control and what is wrong; empty when the
// form is sound.
std::vector<std::string> CheckForm(const Form& form);

// The caption as drawn: '&' marks the access key and "&&" stands for one '&'.
std::string DrawnCaption(const std::string& caption);

} // namespace ui
