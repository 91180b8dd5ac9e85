"""The asset generator: tools and downloads, pictures, sounds, voices, fonts and the manifest.

What each scene ships is listed in scenes/<scene>.py; the builders here only know how to make a
kind of file."""
