-- The people with a stored fingerprint template, for the one-to-many search: only the
-- key, the full name (surnames first) and the template, so that loading everybody
-- enrolled reads no display column. A template of nothing but white space (spaces, tabs,
-- line breaks) is no template.
SELECT p.IdPersonal,
       CONCAT_WS(' ', NULLIF(p.SAPaterno, ''), NULLIF(p.SAMaterno, ''), NULLIF(p.SNombre, ''))
         AS SNombreCompleto,
       p.SRUL_Huella
FROM master_personal p
WHERE p.SRUL_Huella REGEXP '\\S'
ORDER BY p.IdPersonal
