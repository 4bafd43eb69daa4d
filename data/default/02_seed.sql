-- Installation data: the sample record and its artist, the sample strips
-- used to judge a print setting, and the starting look-up lists.
-- Every value is what the program itself would have stored: derived columns
-- (SONGA/SONGB, display artist, file names, ISO date copies) are filled.

-- The sample record. The program recognises a fresh installation by this
-- being the only row with INFOA "Demo Record"; the Records window tells the
-- user about it once.
INSERT INTO recs (
  RLOC, RECNUM, ARTISTA, TITLEA1, TITLEB1, ARTISTB, TITLEA2, TITLEB2,
  INFOA, INFOB, LABEL, MFG_ID, RELEASEA, RELEASEB, CHARTA, CHARTB,
  STYLE, CONDITION, LOCATION, SLOT, RECCOST, RECVAL, EP, OSLEEVE,
  INDATE, MODDATE, RECQTY, DISPARTIST, DISPARTA, DISPARTB,
  CUSTOMS1, CUSTOMS2, CUSTOMS3, CUSTOML1, CUSTOML2,
  CUSTOMN1, CUSTOMN2, CUSTOMN3, CUSTOMD1, CUSTOMD2, REMARKS,
  PB, PNUM, SUPERA, SUBA, SUPERB, SUBB, BIMAGE, SIMAGE,
  STARPRINT, STARTOP, STARLEFT, STARRIGHT, PBNUM, SONGA, SONGB, WISH, PRINT,
  SMODDATE, SINDATE, SCUSTOMD1, SCUSTOMD2, DOMODIFY,
  ASCRIPT, BSCRIPT, SLVIMAGE1, SLVIMAGE2, SLVIMAGE3, SLVIMAGE4
) VALUES (
  1, 1, 'RIV IDURAVU', 'YESTERDAY', 'ACT NATURALLY', 'RIV IDURAVU', '', '',
  'Demo Record', 'Capitol 6127', 'Capitol', '6127', '1965', '1965', '1', '47',
  'Pop', 'Very Good Plus (VG+)', 'Inventory', '', 2.5, 15.0, 0, 1,
  '2024-01-15', '2024-01-15', 1, 'RIV IDURAVU', 'IDURAVU, RIV', 'IDURAVU, RIV',
  '', '', '', 0, 0,
  0, 0, 0, NULL, NULL, 'Sample record: delete it once you have your own',
  '45', 1, 0, 0, 0, 0, 'Red 1.BMP', 'BlackStar.GIF',
  0, 0.42, 0, 0, 0, 'YESTERDAY', 'ACT NATURALLY', 0, 0,
  '2024-01-15', '2024-01-15', NULL, NULL, 0,
  0, 0, NULL, NULL, NULL, NULL
);

INSERT INTO ARTISTS (ARTNAME, ARTFILE, STARTWORD, ENDWORD)
VALUES ('RIV IDURAVU', 'IDURAVU, RIV', '', '');

-- Sample strips for the print setting preview. Rows meant for the large
-- fonts start their artist and one-line titles with "LARGE"; the others
-- show the small fonts, two-line titles, superscript (1) and subscript (2)
-- titles, an extended play and stars.
INSERT INTO DEMO (ARTISTA, TITLEA1, TITLEB1, ARTISTB, TITLEA2, TITLEB2, INFOA, INFOB,
                  DISPARTIST, PB, SUPERA, SUBA, SUPERB, SUBB, EP,
                  STARPRINT, STARTOP, STARLEFT, STARRIGHT, ASCRIPT, BSCRIPT) VALUES
  ('LARGE ARTIST', 'LARGE TITLE', 'LARGE B SIDE', 'LARGE ARTIST', '', '', 'INFO A', 'INFO B',
   'LARGE ARTIST', '45', 0, 0, 0, 0, 0, 0, 0.42, 0, 0, 0, 0),
  ('SMALL FONT ARTIST NAME ON THIS STRIP', 'A ONE LINE TITLE IN THE SMALL FONT', 'THE B SIDE IN THE SMALL FONT',
   'SMALL FONT ARTIST NAME ON THIS STRIP', '', '', 'A SIDE INFO LINE', 'B SIDE INFO LINE',
   'SMALL FONT ARTIST NAME ON THIS STRIP', '45', 0, 0, 0, 0, 0, 0, 0.42, 0, 0, 0, 0),
  ('TWO LINE TITLES', 'A SIDE TITLE', 'B SIDE TITLE', 'TWO LINE TITLES', 'ON TWO LINES', 'ON TWO LINES',
   'A SIDE INFO LINE', 'B SIDE INFO LINE',
   'TWO LINE TITLES', '45', 0, 0, 0, 0, 0, 0, 0.42, 0, 0, 0, 0),
  ('SUPERSCRIPT AND SUBSCRIPT', 'SUPERSCRIPT TITLE', 'SUBSCRIPT TITLE', 'SUPERSCRIPT AND SUBSCRIPT', '', '',
   'A SIDE SUPERSCRIPT', 'B SIDE SUBSCRIPT',
   'SUPERSCRIPT AND SUBSCRIPT', '45', 1, 0, 0, 1, 0, 0, 0.42, 0, 0, 1, 2),
  ('EXTENDED PLAY WITH STARS', 'SUBSCRIPT SONG ONE', 'SUPERSCRIPT SONG THREE', 'EXTENDED PLAY WITH STARS',
   'SONG TWO', 'SONG FOUR', 'EXTENDED PLAY', 'EXTENDED PLAY',
   'EXTENDED PLAY WITH STARS', '45', 0, 1, 1, 0, 1, 1, 0.42, 0.35, 2.65, 2, 1);

INSERT INTO LABELS (LABEL) VALUES
  ('A&M'), ('ABC-Paramount'), ('Apple'), ('Atco'), ('Atlantic'), ('Bluebird'),
  ('Brunswick'), ('Cadence'), ('Capitol'), ('Chancellor'), ('Checker'), ('Chess'),
  ('Columbia'), ('Coral'), ('Decca'), ('Dot'), ('Dunhill'), ('Elektra'), ('Epic'),
  ('Federal'), ('Fontana'), ('Gordy'), ('Imperial'), ('Kapp'), ('King'), ('Laurie'),
  ('Liberty'), ('London'), ('MCA'), ('Mercury'), ('MGM'), ('Monument'), ('Motown'),
  ('Okeh'), ('Parlophone'), ('Philips'), ('RCA Victor'), ('Reprise'), ('Roulette'),
  ('Scepter'), ('Smash'), ('Specialty'), ('Stax'), ('Sun'), ('Swan'), ('Tamla'),
  ('United Artists'), ('Vee-Jay'), ('Victor'), ('Vocalion'), ('Warner Bros.');

INSERT INTO STYLES (STYLE) VALUES
  ('Big Band'), ('Blues'), ('Christmas'), ('Country'), ('Disco'), ('Doo-Wop'),
  ('Easy Listening'), ('Folk'), ('Gospel'), ('Instrumental'), ('Jazz'), ('Latin'),
  ('Motown'), ('Novelty'), ('Polka'), ('Pop'), ('Reggae'), ('Rhythm & Blues'),
  ('Rock'), ('Rock & Roll'), ('Rockabilly'), ('Soul'), ('Surf'), ('Swing');

-- Collector grades, best first.
INSERT INTO CONDITIONS (CONDITION) VALUES
  ('Mint (M)'), ('Near Mint (NM)'), ('Very Good Plus (VG+)'), ('Very Good (VG)'),
  ('Good Plus (G+)'), ('Good (G)'), ('Fair (F)'), ('Poor (P)');

INSERT INTO LOCATIONS (JUKENAME, RECTYPE, MAKE, MODEL, SERIALNO, CAPACITY, MLOCATION, MCOMMENTS, CANDELETE)
VALUES ('Inventory', '45', '', '', '', 0, '', 'Records kept on the shelf, not in a jukebox', 0);
