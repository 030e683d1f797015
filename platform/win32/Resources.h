// Resource ids shared by Kanpyon.rc and the code that loads them. Plain macros: the resource
// compiler reads this file too.
#pragma once

// The main icon: the lowest id, so Explorer shows it for the program file.
#define KANPYON_ICON 1
// The 12 base images of the menu (16-bit colour) and their 1-bit mask, set where transparent,
// drawn at 18, 27 and 36 pixels.
#define KANPYON_BASE_IMAGES_18 101
#define KANPYON_BASE_MASK_18 102
#define KANPYON_BASE_IMAGES_27 103
#define KANPYON_BASE_MASK_27 104
#define KANPYON_BASE_IMAGES_36 105
#define KANPYON_BASE_MASK_36 106
