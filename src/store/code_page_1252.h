#pragma once

namespace zorp {

// The character a byte stands for in Windows-1252, the Western code page of the game's home
// desktop, in which its files' 8-bit text is read where it is not UTF-8. The five bytes the
// page leaves undefined stand for U+FFFD.
char32_t FromCodePage1252(unsigned char byte);

} // namespace zorp
