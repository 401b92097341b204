// A command handler's header, for the include-rule checks.
#pragma once
