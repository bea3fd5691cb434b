#pragma once
// MaterialKind: how a surface is shaded; the renderer has one shader program for each.
//
//   LitColor    vertex colour times the renderer's, lit by the sun (with its shadows), the
//               sky's light and the lamps; fogged
//   LitTexture  the same times a texture (the renderer's `texture`)
//   Emissive    gives its own light: colour (times the texture, when there is one) at full
//               strength whatever the sun, casts no shadow; lamp glass, lit windows, signs
//   Glass       see-through and lit, reflecting the sky more the flatter it is seen; drawn
//               after everything opaque, casts no shadow
// A renderer's LitColor with a texture is drawn as LitTexture, and LitTexture without one as
// LitColor, so the kind of a lit surface follows whether it has a texture.

namespace eng {

enum class MaterialKind { LitColor, LitTexture, Emissive, Glass };

// The kind drawn for `kind` on a surface with or without a texture.
constexpr MaterialKind ResolveMaterial(MaterialKind kind, bool textured) {
    if (kind == MaterialKind::LitColor || kind == MaterialKind::LitTexture)
        return textured ? MaterialKind::LitTexture : MaterialKind::LitColor;
    return kind;
}

}  // namespace eng
