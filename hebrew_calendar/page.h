// page.h - the frame of the HTML page: document head with its style sheet,
// and the foot.
#pragma once

#include <cstdint>
#include <string>

// Each appends its text to `out`.

// Everything from the document type declaration to <body>; `events` says
// whether the day cells hold events, whose rules the embedded sheet then
// carries too.
void write_page_head(int32_t external_css, bool events, std::string &out);

// The contents of the style element: the embedded sheet, or with
// `external_css` an import of "quilm.css".
void write_style_block(int32_t external_css, bool events, std::string &out);

// The commented-out badge block, </body> and </html>.
void write_page_foot(std::string &out);
