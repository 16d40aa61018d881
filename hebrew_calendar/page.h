// page.h - the frame of the HTML page: document head with its style sheet,
// and the foot.
#pragma once

#include <cstdint>

// Writes everything from the document type declaration to <body>.
void write_page_head(int32_t external_css);

// Writes the contents of the style element: the embedded sheet, or with
// `external_css` an import of "quilm.css".
void write_style_block(int32_t external_css);

// Writes the commented-out badge block, </body> and </html>.
void write_page_foot();
