#pragma once
// Resource IDs, shared by varnwick.rc and the code.
#define varnwick_icon_id 1
