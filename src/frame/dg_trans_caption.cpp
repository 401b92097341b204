/*
 * Builds a translated caption; without a key the key string is empty, while the text is still
 * looked up.
 */
#include "frame/dg_trans_caption.h"

#include "host/zrt.h"

ZDgTransCaption ZDgTransCaption::tr(const char* context, const char* a, const char* b) {
    const char* key = zrt::trKeyOf(a, b);
    return ZDgTransCaption(QString::fromUtf8(key ? key : ""), zrt::kCachedTr(context, a, b));
}
