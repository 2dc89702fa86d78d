// Quoting of text for the table exports and XML texts: HTML and XML entities, and enclosing delimiters with the
// delimiter doubled inside (CSV). Shared by the tree grid's and the waveform table exports.
#pragma once

#include <string>
#include <string_view>

namespace qv3::textQuoting
{

// Appends text with &, <, > and " as the entities &amp; &lt; &gt; &quot;.
void appendHtmlEscaped(std::string& out, std::string_view text);
// The same, and line breaks and tabs as &#10; &#13; &#9; (kept through an XML reader).
void appendXmlEscaped(std::string& out, std::string_view text);

// Appends quote + text + quote, each quote inside the text doubled; an empty quote appends
// the text as it is.
void appendQuoted(std::string& out, std::string_view text, std::string_view quote);

}  // namespace qv3::textQuoting
