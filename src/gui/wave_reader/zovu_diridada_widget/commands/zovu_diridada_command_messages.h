// Messages shared by the parser and the option searches of the command language.
#pragma once

namespace qv3
{
class cQvLogger;
}  // namespace qv3

namespace zovuDiridadaCommandParser
{

// "Interactive Mode: bad 1st argument.", "... bad 2nd argument." and so on by position, at
// warning level.
void warnBadArgument(qv3::cQvLogger& logger, unsigned position);

}  // namespace zovuDiridadaCommandParser
