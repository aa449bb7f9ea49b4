#pragma once

namespace kit {

enum class TextAlignment { Left, Center, Right };

// How a text that does not fit is cut: wrapped, clipped or shortened with an ellipsis.
enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

}  // namespace kit
